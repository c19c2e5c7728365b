/*
 * Keeps the process's one ad client in a function-local slot that setShared fills and shared
 * reads; reading an empty slot prints a message and aborts.
 */
#include "platform/services/AdClient.h"

#include <cstdio>
#include <cstdlib>

namespace services {
namespace {

std::shared_ptr<AdClient>& installed() {
    static std::shared_ptr<AdClient> client;
    return client;
}

} // namespace

AdClient& AdClient::shared() {
    if (!installed()) {
        std::fputs("AdClient::shared() used before a client was installed\n", stderr);
        std::abort();
    }
    return *installed();
}

void AdClient::setShared(std::shared_ptr<AdClient> client) {
    installed() = std::move(client);
}

} // namespace services
