#pragma once
// Installing a program's own implementation of a service interface through
// the interface's setter (which installs and returns the previous one), so
// that an implementation installed before start-up (a test's recorder) stays.

// Installs `own` unless another is installed already, which then stays.
template <typename Service>
void InstallUnlessInstalled(Service* (*install)(Service*), Service* own)
{
    if (Service* previous = install(own))
        install(previous);
}

// Removes `own` when it is the one installed, leaving any other in place.
template <typename Service>
void RemoveIfOwn(Service* (*install)(Service*), Service* own)
{
    Service* current = install(nullptr);
    if (current != own)
        install(current);
}
