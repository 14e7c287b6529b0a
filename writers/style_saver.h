#pragma once
// A snapshot of the generator's current formatting: the body, table and
// equation font styles, the paragraph style and the table cursor.  The RTF
// writer keeps formatting made inside a table cell to that cell with it, and
// its header writers use one as a scope guard that puts everything back.
#include "rtf/rpt_records.h"

class CDocGenerator;

class RPT_API CStyleSaver {
 public:
  // No generator; restores nothing on destruction.
  CStyleSaver();
  // Takes the snapshot at once and puts it back on destruction.
  explicit CStyleSaver(CDocGenerator* generator);
  CStyleSaver(const CStyleSaver& other);
  CStyleSaver& operator=(const CStyleSaver& other);
  virtual ~CStyleSaver();

  // A new snapshot, remembered together with the cell it was taken in.
  void SaveCurStyle();
  // Puts a waiting snapshot back once the cursor has left its cell.
  void Restore();
  void RestoreBodyFont();
  void RestoreTableFont();
  void RestoreMathFont();
  void RestoreParagraph();
  void SetDoc(CDocGenerator* generator);
  // Whether a snapshot waits to be restored.
  bool IsValid() const;

 private:
  void Take();
  void PutBack();

  CDocGenerator* m_pGenerator;
  TRPT_FONTSTYLE m_tFont;
  TRPT_FONTSTYLE m_tTableFont;
  TRPT_FONTSTYLE m_tMathFont;
  TRPT_PARAGRAPHSTYLE m_tPara;
  int m_nRow;
  int m_nCol;
  bool m_bValid;
  bool m_bKeep;
};
