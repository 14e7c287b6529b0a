#pragma once
// The abstract base of every document-model object: each object resets
// itself, renders itself as an RTF fragment and tells its kind, and a
// container asks it whether another object may be added as a sub-object.
#include <initializer_list>

#include "platform/cstring.h"
#include "rtf/rpt_records.h"

class RPT_API CRptObjBase {
 public:
  CRptObjBase();
  CRptObjBase(const CRptObjBase& other);
  CRptObjBase& operator=(const CRptObjBase& other);
  virtual ~CRptObjBase();

  virtual void Initialize() = 0;
  virtual CString GetFormat() const = 0;
  virtual RPT_OBJECT GetType() const = 0;
  // Whether `sub` may be added to this object; the base accepts nothing.
  virtual bool IsValidForSub(const CRptObjBase& sub) const;
  // Whether the object writes only the opening or only the closing half of
  // a group, so that a document must not be split right after it.
  virtual bool IsOnlyBeginOrEnd() const;

  operator CRptObjBase*();

 protected:
  // True when `sub`'s kind is one of `accepted` (negative kinds never are).
  static bool IsKindIn(const CRptObjBase& sub, std::initializer_list<int> accepted);
};
