/*
 * Turns a stored count of seconds into local calendar fields and text; the getters redo the
 * conversion through Local() on each call, and the current time comes from a replaceable clock
 * with std::time as the fallback.
 */
#include "platform/time.h"

namespace rpt {
namespace {
ClockService* g_clock = nullptr;
}

ClockService::~ClockService() = default;
void SetClockService(ClockService* service) { g_clock = service; }
std::time_t CurrentTime() { return g_clock ? g_clock->Now() : std::time(nullptr); }

}  // namespace rpt

CTime::CTime() : m_time(0) {}
CTime::CTime(std::time_t time) : m_time(time) {}
CTime CTime::GetCurrentTime() { return CTime(rpt::CurrentTime()); }
std::time_t CTime::GetTime() const { return m_time; }
std::tm CTime::Local() const {
  std::tm tm{};
  localtime_r(&m_time, &tm);
  return tm;
}
int CTime::GetYear() const { return Local().tm_year + 1900; }
int CTime::GetMonth() const { return Local().tm_mon + 1; }
int CTime::GetDay() const { return Local().tm_mday; }
int CTime::GetHour() const { return Local().tm_hour; }
int CTime::GetMinute() const { return Local().tm_min; }
int CTime::GetSecond() const { return Local().tm_sec; }
CString CTime::Format(const char* format) const {
  std::tm tm = Local();
  char buffer[512];
  // strftime returns 0 when the text and its terminator do not fit in 512 bytes, so overlong
  // output gives length 0, not a cut string.
  size_t n = std::strftime(buffer, sizeof buffer, format ? format : "", &tm);
  return CString(buffer, static_cast<int>(n));
}
