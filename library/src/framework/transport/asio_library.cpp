// The parts of asio that are not templates.
#include <asio/impl/src.hpp>
