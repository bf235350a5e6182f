// SPDX-License-Identifier: MIT
// The one written form of a web address, so that two spellings of the same address compare equal (a cache
// keyed by address, a log line). Only http and https addresses have one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::net {

// The absolute form of an http or https address: blanks around it dropped, the scheme and the host in lower
// case, the port left out when it is the scheme's own (80, 443), "/" for an empty path, "\" read as "/",
// and every byte that an address may not hold as it stands (blanks, quotes, "<>^`{|}", control characters,
// bytes above 127, a "%" without two hex digits after it) written as "%XX" in upper-case hex. Escapes already
// there are kept as written. So "HTTPS://Example.com:443/a b.png" gives "https://example.com/a%20b.png".
// Nothing for any other scheme, a relative address, an empty or malformed host or a port that is not a
// number from 0 to 65535.
std::optional<std::string> AbsoluteHttpUrl(std::string_view address);

}  // namespace engine::net
