/*
 * Hands back the text and kind given at construction unchanged; Initialize has nothing to prepare.
 */
#include "tests/support/fixed_rtf_object.h"

namespace rpt_test {

FixedRtfObject::FixedRtfObject(const char* rtf, int kind) : m_rtf(rtf), m_kind(kind) {}
void FixedRtfObject::Initialize() {}
CString FixedRtfObject::GetFormat() const { return m_rtf; }
RPT_OBJECT FixedRtfObject::GetType() const { return static_cast<RPT_OBJECT>(m_kind); }

}  // namespace rpt_test
