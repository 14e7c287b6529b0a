#pragma once
// The process-wide picture formatter: turns a picture file into an RTF
// picture group through a hidden rich-edit control, at a size given to it.
#include <functional>

#include "platform/cstring.h"
#include "platform/ole.h"
#include "platform/rich_edit.h"

enum RPT_IMG_FORMAT_SIZE_TYPE : int {
  RPT_IMG_FORMAT_BY_RATIO = 0,
  RPT_IMG_FORMAT_BY_TWIP = 1,
};

class RPT_API CRptImageFormatGetter {
 public:
  static CRptImageFormatGetter& GetInstance();

  // True when a picture group was produced into `result`.  With size type 0
  // the values are the horizontal and vertical percentages, otherwise the
  // goal width and height in twips, written unchanged.
  bool GetImgFormat(CString& result, const char* path, RPT_IMG_FORMAT_SIZE_TYPE sizeType, int first, int second);
  // Inserts `bitmap` as a static object; throws COleException* when the
  // object or its storage cannot be made.
  void InsertBitmap(IRichEditOle* richEditOle, HBITMAP bitmap);

  // The insertion itself; a failure to make the static object calls
  // `onObjectFailure` when one is given and raises COleException* otherwise.
  static void InsertBitmapObject(IRichEditOle* richEditOle, HBITMAP bitmap,
                                 const std::function<void()>& onObjectFailure);
  // The round trip shared with the document's pictures: loads the picture
  // as a bitmap, streams it through a hidden control with `insert` and cuts
  // the picture group out of the streamed RTF.  False when the picture
  // cannot be loaded or no group comes out.
  static bool StreamPictureGroup(const char* path, const std::function<void(IRichEditOle*, HBITMAP)>& insert,
                                 CString& group);
  // The RTF picture-property group written with every sized picture.
  static const char* PicturePropertyGroup();
  // Position of `word` where a number follows it, the number in `value`;
  // -1 when the word with a number is not there.
  static int FindNumberWord(const CString& group, const char* word, int& value);
  // The first blank, line feed or carriage return at or after `from` (the
  // end of the group when there is none).
  static int EndOfWords(const CString& group, int from);
  // The size words of a picture group whose goal words start at `goal`
  // rewritten, for both picture roads.  By ratio: the scale words and the
  // property group go before the goal words.  By goal size: the group up to
  // its own size words, then the goal words; a goal with no side above 0
  // is the group's own goal size, which the two values then receive.
  static CString WithScaleWords(const CString& group, int goal, int ratioW, int ratioH);
  static CString WithGoalWords(const CString& group, int goal, int& width, int& height);

 private:
  CRptImageFormatGetter();
  void GetPicSizeStr(const CString& group, CString& result) const;

  static CRptImageFormatGetter m_Instance;
  bool m_bByRatio;
  int m_nFirst;
  int m_nSecond;
};
