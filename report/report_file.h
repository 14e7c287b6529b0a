#pragma once
// Writing one file of a structured report (the XML data file or the XSL
// stylesheet) through a text writer.
#include <functional>

#include "platform/cstring.h"
#include "platform/types.h"
#include "utilities/telbar_file_base.h"

namespace rpt {

// Opens `fileName` for writing in text mode, points `writer` at it, runs
// `writeBody` and closes the file.  Every string reaches the file as
// characters of `codePage` (see ValidCharacters in report/report_encoding.h;
// 0 writes the strings as they are), so the file stays readable in the
// encoding it declares whatever bytes a host gave.  A file that cannot be opened or written
// is reported in a message box and the answer is 0; a file this call has
// created or truncated is then removed again (only an ordinary file: a
// device or pipe stays in place).  The writer never keeps the closed file.
int WriteReportFile(const CString& fileName, UINT codePage, CTelbarFileBase& writer,
                    const std::function<bool()>& writeBody);

}  // namespace rpt
