// A round's record as one JSON document (format "crimzor-round/1"): what the page draws, and
// what any other tool can read. Text from outside (player names, effect and class names,
// console lines) is escaped so the document can sit inside an HTML page as it is.
#pragma once
#include <string>

#include "round_record.h"

namespace simhost {

std::string RoundJson(const RoundRecord &record);

}  // namespace simhost
