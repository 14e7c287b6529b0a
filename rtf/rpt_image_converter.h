#pragma once
// Conversion of a Windows metafile into an enhanced metafile.
#include "platform/types.h"

class RPT_API CRptImageConverter {
 public:
  // True when `source` could be read as a metafile; `target` is then
  // written as an enhanced metafile.
  static bool ConvertWMFToEMF(const char* source, const char* target);
};
