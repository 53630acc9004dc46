#pragma once
#include <string>

// The address of a service endpoint from its configured host and the endpoint's path. A bare host
// ("api.example.com" or "api.example.com:8443") is reached over HTTPS; a full "http://" or
// "https://" address is used as given. An empty host, or one naming another scheme, gives an
// empty address: the service is off and its requests fail without traffic.
std::string ServiceUrl(const std::string& host, const std::string& path);
