/*
 * Gathers the 48, 128 and 256 pixel PNG resources into one icon.
 */
#include "app/app_icon.h"

namespace vantor {

QIcon vantorIcon() {
  QIcon icon;
  for (int size : {48, 128, 256}) icon.addFile(QString(":/icons/vantor-%1.png").arg(size), QSize(size, size));
  return icon;
}

}  // namespace vantor
