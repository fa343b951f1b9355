include(${CMAKE_CURRENT_LIST_DIR}/HostHeaders.cmake)
# Header-only spdlog on the header-only fmt.
skyhop_host_header_target(spdlog::spdlog FMT_HEADER_ONLY=1)
