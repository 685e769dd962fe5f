#pragma once
// The automation contract as drivers of the platform, behind the same interfaces as the
// toolkit: the headless display (MORVEN_SCREEN, no pointer to show, no desktop and no
// desktop clipboard), nobody as the user of a headless run, and the input script in
// front of whoever the user is.
namespace morven::platform {

// Installs them over the toolkit's drivers: call once at start, after the toolkit
// installed its own and after StartAutomation read the environment.
void InstallAutomationDrivers();

}  // namespace morven::platform
