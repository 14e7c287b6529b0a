#pragma once
// The library's public interface in one header.
#include "library/process_objects.h"
#include "platform/platform.h"
#include "writers/ms_office.h"
