/*
 * Converts a metafile in memory and opens the target only after that succeeded, so a bad source
 * leaves an existing target untouched.
 */
#include "rtf/rpt_image_converter.h"

#include <cstdio>
#include <vector>

#include "platform/file.h"
#include "platform/image_info.h"
#include "platform/metafile.h"

bool CRptImageConverter::ConvertWMFToEMF(const char* source, const char* target) {
  std::vector<BYTE> wmf, emf;
  if (target == nullptr || !rpt::ReadWholeFile(source, wmf)) return false;
  if (!rpt::ConvertWmfToEmf(wmf.data(), wmf.size(), emf)) return false;
  std::FILE* out = rpt::OpenStream(target, "wb");
  if (out == nullptr) return false;
  bool written = std::fwrite(emf.data(), 1, emf.size(), out) == emf.size();
  // The close runs even after a short write, and its own flush can fail.
  written = (std::fclose(out) == 0) && written;
  return written;
}
