#include "report/report_date.h"

std::string ReportDateText(const CalendarDate& date) {
  return std::to_string(date.day) + "-" + std::to_string(date.month) + "-" +
         std::to_string(date.year);
}
