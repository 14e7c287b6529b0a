#pragma once
// A picture of the document model.  Either the picture goes through the
// in-memory rich-edit control (loaded as a bitmap, inserted as a static
// object, streamed out as RTF and cut out of it), or - for design-report
// pictures - the file's own bytes are written as hexadecimal data under the
// picture-kind word of its format.
#include "platform/cstring.h"
#include "rtf/rpt_obj_base.h"
#include "rtf/rpt_records.h"

struct HBITMAP__;
using HBITMAP = HBITMAP__*;
struct IRichEditOle;

class RPT_API CRtfInfoImage : public CRptObjBase {
 public:
  // Longest path kept, with room for the terminating zero.
  static constexpr int kMaxPath = 260;

  CRtfInfoImage();
  CRtfInfoImage(const CRtfInfoImage& other);
  CRtfInfoImage& operator=(const CRtfInfoImage& other);
  ~CRtfInfoImage() override;

  void Initialize() override;
  // The picture group, or an empty text when the picture cannot be read.
  CString GetFormat() const override;
  RPT_OBJECT GetType() const override;

  // Keeps at most kMaxPath - 1 characters of `path`.
  CRtfInfoImage& SetFilePath(const char* path);
  CRtfInfoImage& SetWidthHeightByRatio(int ratioW, int ratioH);
  CRtfInfoImage& SetWidthHeightByTwip(int twipW, int twipH);
  CRtfInfoImage& SetLineFeed(bool lineFeed);
  CRtfInfoImage& SetPrintWidth(int printWidth);
  void SetDesignRptImg(bool direct);

  // Rewrites the size words of a streamed picture group into `result`.
  void GetPicSizeStr(const CString& group, CString& result) const;
  // Inserts `bitmap` as a static object at the selection of the control
  // behind `richEditOle`.
  void InsertBitmap(IRichEditOle* richEditOle, HBITMAP bitmap) const;

  // Goal size in twips of the last round trip by goal size.
  static int nWidthNew;
  static int nHeightNew;

 protected:
  CString GetFormatByRoundTrip() const;
  bool GetFormatDirect(CString& result) const;
  bool GetFormatOldMetafile(CString& result) const;
  // The goal size of a picture of w x h (any unit) from the twips asked for;
  // a side of 0 or less follows the other at the picture's aspect.
  void SizeByGoal(int w, int h, int& width, int& height) const;

  char m_szPath[kMaxPath];
  bool m_bByRatio;
  int m_nRatioW;
  int m_nRatioH;
  int m_nTwipW;
  int m_nTwipH;
  bool m_bLineFeed;
  bool m_bDirect;
  int m_nPrintWidth;
};
