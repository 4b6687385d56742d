#include "reports/ReportTables.h"
