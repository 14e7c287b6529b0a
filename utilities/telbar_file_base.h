#pragma once
// Writes values as text into a text file its user has opened: strings as
// they are, numbers in fixed-width columns, line ends and commas.  The
// writers are virtual so a derived class can change how a kind of value is
// written.
#include "platform/cstring.h"
#include "platform/file.h"
#include "platform/types.h"

class RPT_API CTelbarFileBase {
 public:
  CTelbarFileBase();
  CTelbarFileBase(const CTelbarFileBase& other);
  CTelbarFileBase& operator=(const CTelbarFileBase& other);
  virtual ~CTelbarFileBase();

  // The open text file every writer writes to; borrowed, the user opens and
  // closes it.
  void SetFile(CStdioFile* file);
  void Set_FileName(CString name);
  CString Get_FileName();

  // Each writer returns 1 once it has written, 0 when no file has been set.
  virtual int Write_String(CString text);
  virtual int Write_Int(int value);
  virtual int Write_Double(double value);
  virtual void Write_NextLine();
  virtual void Write_Comma();

  // Copies `source` byte for byte to `target` as CTelbarFileCtrl::CopyFileA
  // does: 0 on success, -1 on any failure.
  int File_Copy(CString& source, CString& target);

 protected:
  CStdioFile* m_pFile;
  CString m_strFileName;
};
