/*
 * Holds one counted COM reference to a picture, which copies share through AddRef. Load drops the
 * old picture, reads the whole file into memory and has OLE decode the bytes.
 */
#include "rtf/rpt_picture.h"

#include <vector>

#include "platform/image_info.h"

CRptPicture::CRptPicture() : m_pPicture(nullptr) {}

CRptPicture::CRptPicture(const CRptPicture& other) : m_pPicture(other.m_pPicture) {
  if (m_pPicture) m_pPicture->AddRef();
}

CRptPicture& CRptPicture::operator=(const CRptPicture& other) {
  if (other.m_pPicture) other.m_pPicture->AddRef();
  Free();
  m_pPicture = other.m_pPicture;
  return *this;
}

CRptPicture::~CRptPicture() { Free(); }

void CRptPicture::Free() {
  if (m_pPicture) m_pPicture->Release();
  m_pPicture = nullptr;
}

bool CRptPicture::Load(const char* path) {
  Free();
  std::vector<BYTE> bytes;
  // An empty file counts as a failed load.
  if (!rpt::ReadWholeFile(path, bytes) || bytes.empty()) return false;
  return LoadFromBuffer(bytes.data(), bytes.size());
}

IPicture* CRptPicture::GetBMP() const { return m_pPicture; }

// Overwrites the pointer without releasing it, so Free must run first, as in Load.
bool CRptPicture::LoadFromBuffer(const BYTE* data, size_t size) {
  IPicture* picture = nullptr;
  if (FAILED(OleLoadPictureFromBytes(data, size, &picture)) || picture == nullptr) return false;
  m_pPicture = picture;
  return true;
}
