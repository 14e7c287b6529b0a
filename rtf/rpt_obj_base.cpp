/*
 * Supplies the defaults of the object base; a derived class that holds sub-objects overrides
 * IsValidForSub and can test kinds through IsKindIn.
 */
#include "rtf/rpt_obj_base.h"

#include <algorithm>

CRptObjBase::CRptObjBase() = default;
// The base has no data of its own, so copying transfers nothing.
CRptObjBase::CRptObjBase(const CRptObjBase&) {}
CRptObjBase& CRptObjBase::operator=(const CRptObjBase&) { return *this; }
CRptObjBase::~CRptObjBase() = default;

bool CRptObjBase::IsValidForSub(const CRptObjBase&) const { return false; }
bool CRptObjBase::IsOnlyBeginOrEnd() const { return false; }
CRptObjBase::operator CRptObjBase*() { return this; }

bool CRptObjBase::IsKindIn(const CRptObjBase& sub, std::initializer_list<int> accepted) {
  const int kind = sub.GetType();
  return kind >= 0 && std::find(accepted.begin(), accepted.end(), kind) != accepted.end();
}
