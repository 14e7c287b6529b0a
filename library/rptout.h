#pragma once
// The library's public interface in one header.
#include "platform/platform.h"
