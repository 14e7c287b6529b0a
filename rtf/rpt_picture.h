#pragma once
// Holds one picture read from a file.
#include "platform/ole.h"

class RPT_API CRptPicture {
 public:
  CRptPicture();
  CRptPicture(const CRptPicture& other);
  CRptPicture& operator=(const CRptPicture& other);
  virtual ~CRptPicture();

  // True when the file was read and turned into a picture; a failed load
  // leaves no picture.
  bool Load(const char* path);
  // The held picture (borrowed), null when none is held.
  IPicture* GetBMP() const;

 private:
  bool LoadFromBuffer(const BYTE* data, size_t size);
  void Free();

  IPicture* m_pPicture;
};
