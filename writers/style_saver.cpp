/*
 * Copies four styles out of a CDocGenerator and writes them back later, in one of two ways. A
 * saver built on a generator writes them back when destroyed. A default-built one needs SetDoc,
 * then SaveCurStyle, then Restore once the cursor has moved; its destructor does nothing.
 */
#include "writers/style_saver.h"

#include "rtf/doc_generator.h"

CStyleSaver::CStyleSaver() : m_pGenerator(nullptr), m_nRow(0), m_nCol(0), m_bValid(false), m_bKeep(true) {}

CStyleSaver::CStyleSaver(CDocGenerator* generator)
    : m_pGenerator(generator), m_nRow(0), m_nCol(0), m_bValid(false), m_bKeep(false) {
  Take();
}

// Copies m_bKeep too, so a copy of a saver built on a generator also puts the styles back when it
// is destroyed.
CStyleSaver::CStyleSaver(const CStyleSaver& other) = default;
CStyleSaver& CStyleSaver::operator=(const CStyleSaver& other) = default;

CStyleSaver::~CStyleSaver() {
  if (!m_bKeep) PutBack();
}

void CStyleSaver::SaveCurStyle() {
  if (m_pGenerator == nullptr) return;
  m_bValid = true;
  m_nRow = static_cast<int>(m_pGenerator->GetCurRow());
  m_nCol = static_cast<int>(m_pGenerator->GetCurCol());
  Take();
}

void CStyleSaver::Restore() {
  if (m_pGenerator == nullptr || !m_bValid) return;
  // The cursor is still in the snapshot's cell: m_bValid stays set, so a later call can still
  // restore.
  if (static_cast<int>(m_pGenerator->GetCurRow()) == m_nRow && static_cast<int>(m_pGenerator->GetCurCol()) == m_nCol)
    return;
  PutBack();
  m_bValid = false;
}

void CStyleSaver::RestoreBodyFont() {
  if (m_pGenerator != nullptr) m_pGenerator->SetFontStyle(m_tFont);
}
void CStyleSaver::RestoreTableFont() {
  if (m_pGenerator != nullptr) m_pGenerator->SetTableFontStyle(m_tTableFont);
}
void CStyleSaver::RestoreMathFont() {
  if (m_pGenerator != nullptr) m_pGenerator->SetMathFontStyle(m_tMathFont);
}
void CStyleSaver::RestoreParagraph() {
  if (m_pGenerator != nullptr) m_pGenerator->SetParagraphStyle(m_tPara);
}

void CStyleSaver::SetDoc(CDocGenerator* generator) { m_pGenerator = generator; }
bool CStyleSaver::IsValid() const { return m_bValid; }

void CStyleSaver::Take() {
  if (m_pGenerator == nullptr) return;
  m_tFont = m_pGenerator->GetFontStyle();
  m_tTableFont = m_pGenerator->GetTableFontStyle();
  m_tMathFont = m_pGenerator->GetMathFontStyle();
  m_tPara = m_pGenerator->GetParagraphStyle();
}

// Needs no null check, as each Restore function makes its own.
void CStyleSaver::PutBack() {
  RestoreBodyFont();
  RestoreTableFont();
  RestoreMathFont();
  RestoreParagraph();
}
