#pragma once
// The content of the rich-edit model: positions (a byte of the ANSI code
// page or an embedded object) each with its character format, the table of
// the formats in use, and the content's RTF form, read and written.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ole.h"
#include "platform/rich_edit.h"

namespace rpt::rich_edit {

using ObjectRef = std::shared_ptr<IOleObject>;
// Holds a reference of the object for as long as a position shows it.
ObjectRef Hold(IOleObject* object);

// A picture as an RTF document gave it: its kind word, its data and its
// size words, so it is written out again as it came in.
struct PictureForm {
  std::string kind;  // "\\pngblip", "\\jpegblip", "\\emfblip", "\\wmetafile8"
  std::vector<BYTE> data;
  long width = 0, height = 0;          // \picw, \pich
  long goalWidth = 0, goalHeight = 0;  // \picwgoal, \pichgoal (twips); 0 when absent
  long scaleX = 100, scaleY = 100;     // \picscalex, \picscaley (percent)
};

struct Embedded {
  ObjectRef object;
  std::shared_ptr<const PictureForm> form;  // null for an object inserted through OLE
};

// One position of the text.
struct Item {
  char ch = 0;
  uint32_t format = 0;  // index in the model's FormatTable
  std::shared_ptr<const Embedded> embedded;
};
using Items = std::vector<Item>;

// The character formats in use, each stored once; an index stays valid for
// the table's life, so undo snapshots and the clipboard can keep indexes.
class FormatTable {
 public:
  // The index of `format` (its fields, whatever its mask), added when new.
  uint32_t Intern(const CHARFORMAT2A& format);
  const CHARFORMAT2A& At(uint32_t index) const;

 private:
  std::vector<CHARFORMAT2A> m_formats;
  std::map<std::string, uint32_t> m_index;
};

// The fields of `format` its mask names, set in `target`; `longForm` when
// the caller's structure is a CHARFORMAT2 (the short form has no fields of
// the long one).
void ApplyFormat(CHARFORMAT2A& target, const CHARFORMAT2A& format, bool longForm);
// The mask of the fields in which `a` and `b` agree.
DWORD AgreeingFields(const CHARFORMAT2A& a, const CHARFORMAT2A& b);
// Every field a format of that form has.
DWORD FullMask(bool longForm);

// Plain text as positions: CR LF and a lone LF are one paragraph end (CR),
// as the control keeps it.
Items ItemsOfText(const std::string& text, uint32_t format);
// The text of positions [from, to); an object reads as a blank.
std::string TextOf(const Items& items, size_t from, size_t to);

// Makes the picture object that an RTF picture shows; null when the data
// is no picture the model can show.
using PictureMaker = std::function<ObjectRef(HBITMAP bitmap)>;

// The text, formats and pictures of an RTF document.  `plain` is the
// format of text before any formatting word (and after \plain).  Unbalanced
// or truncated input ends where the bytes end.
Items ReadRtf(const std::string& rtf, FormatTable& formats, const CHARFORMAT2A& plain, const PictureMaker& makePicture);

// Positions [from, to) as an RTF document: a font table and a colour table
// of the formats used, formatting words where the format changes, pictures
// as picture groups without nested groups ("\picw" before "\picwgoal", the
// size words ending in a blank).
std::string WriteRtf(const Items& items, size_t from, size_t to, const FormatTable& formats);

}  // namespace rpt::rich_edit
