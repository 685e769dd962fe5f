#include "platform/user/host_desktop.h"

namespace morven::platform {
namespace {

const HostDesktop* g_desktop = nullptr;

}  // namespace

void SetHostDesktop(const HostDesktop* desktop) { g_desktop = desktop; }

const HostDesktop* CurrentHostDesktop() { return g_desktop; }

}  // namespace morven::platform
