#pragma once
// Vantor's icon, as the desktop entry shows it: the windows' icon and the
// picture of the About window. Built from the PNG sizes in the resources
// (":/icons/vantor-48.png", "-128", "-256").

#include <QIcon>

namespace vantor {

QIcon vantorIcon();

}  // namespace vantor
