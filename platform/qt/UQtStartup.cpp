#include "platform/qt/UQtStartup.h"

#include <clocale>

void UQtStartup::AfterApplicationCreated()
{
    // QApplication set the C library to the user's locale; "16.5" must stay "16.5".
    std::setlocale(LC_NUMERIC, "C");
}
