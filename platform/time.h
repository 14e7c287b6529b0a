#pragma once
// CTime (seconds since the epoch) and the clock seam the library reads
// the current time through.
#include <ctime>

#include "platform/cstring.h"
#include "platform/types.h"

class RPT_API CTime {
 public:
  CTime();
  explicit CTime(std::time_t time);
  static CTime GetCurrentTime();

  std::time_t GetTime() const;
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  // strftime-style formatting in local time.
  CString Format(const char* format) const;

 private:
  std::tm Local() const;
  std::time_t m_time;
};

namespace rpt {

class RPT_API ClockService {
 public:
  virtual ~ClockService();
  virtual std::time_t Now() = 0;
};

// The clock in use; nullptr restores the system clock.
RPT_API void SetClockService(ClockService* service);
RPT_API std::time_t CurrentTime();

}  // namespace rpt
