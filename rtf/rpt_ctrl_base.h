#pragma once
// The base of the content controls: thin facades over one generator, which
// they borrow (a control never creates or frees it).  A control without a
// generator does nothing and answers false, 0 or an empty result.
#include "platform/types.h"

class CDocGenerator;

class RPT_API CRptCtrlBase {
 public:
  CRptCtrlBase();
  CRptCtrlBase(const CRptCtrlBase& other);
  CRptCtrlBase& operator=(const CRptCtrlBase& other);
  ~CRptCtrlBase();

  void SetGenerator(CDocGenerator* generator);
  CDocGenerator* GetGenerator() const;

 protected:
  CDocGenerator* m_pGenerator;
};
