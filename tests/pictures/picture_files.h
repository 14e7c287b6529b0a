#pragma once
// Small pictures made at test time, in every format the library reads, and
// a recording message-box service.
#include <string>
#include <vector>

#include "platform/image_codec.h"
#include "platform/message_box.h"
#include "platform/metafile.h"

namespace pictures_test {

// A w x h picture: left half red, right half blue, alpha opaque.
rpt::PixelImage TwoColourImage(int width, int height);
std::vector<unsigned char> MakePng(int width, int height);
std::vector<unsigned char> MakeJpeg(int width, int height);
std::vector<unsigned char> MakeGif(int width, int height);
std::vector<unsigned char> MakeBmp(int width, int height);
// The same picture in the other bitmap layouts a bitmap loader reads.
enum class BmpKind { kRle8, kRle4, kRgb555, kBitfields565, kBitfields32, kOs2Rgb24, kOs2Palette8 };
std::vector<unsigned char> MakeBmp(BmpKind kind, int width, int height);
// A placeable metafile of `width` x `height` logical units at 1440 units per
// inch: a filled rectangle over the left half, a line and some text.
std::vector<unsigned char> MakeWmf(int width, int height, unsigned unitsPerInch = 1440);
std::vector<unsigned char> MakeEmf(int widthPx, int heightPx);

// A private folder removed with its files when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& Path() const { return m_path; }
  std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) const;

 private:
  std::string m_path;
};

class RecordingMessageBox : public rpt::MessageBoxService {
 public:
  RecordingMessageBox();
  ~RecordingMessageBox() override;
  int Show(HWND owner, const char* text, const char* caption, UINT type) override;
  std::vector<std::string> texts;
};

}  // namespace pictures_test
