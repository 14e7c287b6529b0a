#pragma once
// Symbols a host may call are exported explicitly; everything else stays
// hidden because the library is compiled with -fvisibility=hidden.
#define RPT_API __attribute__((visibility("default")))
