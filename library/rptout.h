#pragma once
// The library's public interface in one header.
#include "excel/ms_work_rec.h"
#include "library/process_objects.h"
#include "platform/platform.h"
#include "report/report_data.h"
#include "report/xml_document.h"
#include "utilities/qsort.h"
#include "utilities/sort_string_array.h"
#include "utilities/telbar_file_base.h"
#include "utilities/telbar_file_ctrl.h"
#include "writers/ms_office.h"
