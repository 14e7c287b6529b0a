#pragma once
// The encodings a report's two documents declare, and the code pages
// behind them.  The names stand for the Windows code pages the texts are in
// ("euc-kr" for 949, "shift_jis" for 932, "gb2312" for 936), as Windows and
// browsers read them.
#include <string>
#include <string_view>

#include "platform/types.h"

namespace rpt {

// The code page of a declared encoding name (case-insensitive): 949, 932,
// 936, 28591 for "iso-8859-1", 65001 for "utf-8"; 0 for any other name.
UINT CodePageOfEncoding(const char* name);

// The encoding a reader must use for a declared name: the code page
// ("CP949") for the names of the double-byte code pages, whose strict
// encodings lack characters of the code pages (most Hangul syllables of
// 949); empty where the name serves as it is.
std::string ReaderEncodingOf(const char* name);

// `text` as characters of `codePage`: every byte that begins no character
// (a lone lead byte, a byte the code page leaves undefined) and every
// two-byte sequence that names no character becomes "?", so a reader of the
// declared encoding can read the whole document.  Code page 0 keeps the
// text as it is.
std::string ValidCharacters(std::string_view text, UINT codePage);

}  // namespace rpt
