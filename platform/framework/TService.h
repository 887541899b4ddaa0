#pragma once

#include "platform/framework/TNeverDestroyed.h"

// An installable service: the programs install their Qt implementation at start-up;
// until then (and in tests) the headless default answers. The default is never destroyed,
// so what is reported while the program ends still finds it.
template <class Service, class Default> class TService
{
public:
    // The installed service, or the headless default.
    static Service& Get()
    {
        Service* installed = Slot();
        return installed ? *installed : DefaultInstance();
    }

    // Borrowed: the caller keeps it alive while installed. nullptr restores the default.
    static void Install(Service* service) { Slot() = service; }

    static Default& DefaultInstance()
    {
        static TNeverDestroyed<Default> headless;
        return *headless;
    }

private:
    static Service*& Slot()
    {
        static Service* installed = nullptr;
        return installed;
    }
};
