#pragma once
// Sets the process ANSI code page for one test and restores it afterwards,
// so a failing test cannot leave the others in the wrong code page.
#include "platform/code_page.h"

class ScopedCodePage {
 public:
  explicit ScopedCodePage(UINT codePage) : m_saved(rpt::GetAnsiCodePage()) { rpt::SetAnsiCodePage(codePage); }
  ~ScopedCodePage() { rpt::SetAnsiCodePage(m_saved); }
  ScopedCodePage(const ScopedCodePage&) = delete;
  ScopedCodePage& operator=(const ScopedCodePage&) = delete;

 private:
  UINT m_saved;
};
