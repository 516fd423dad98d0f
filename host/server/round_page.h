// The page that pictures a recorded round: the template (host/server/round_page.html, built
// into simds) with the round's JSON document in it. It needs nothing but a browser: no
// network, no script or font from elsewhere.
#pragma once
#include <string>

namespace simhost {

std::string RoundPage(const std::string &roundJson);

}  // namespace simhost
