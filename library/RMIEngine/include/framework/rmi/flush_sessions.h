#pragma once

namespace cde {

// Lets every client session, then every server session, send what is due at the cached now.
void flushAllSessions();

} // namespace cde
