// The icon the windows carry and the per-user data folder an installed copy
// uses: the same as the desktop entry's icon and the command-line programs'
// folder.

#include "app/app_icon.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStandardPaths>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/core/home_folder.h"
#include "editors/program/controls/gui_app.h"

namespace vantor {
namespace {

// Sets (or clears) an environment variable for one test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(AppIcon, CarriesEverySizeTheDesktopEntryInstalls) {
  test::ensureGuiApp();
  const QIcon icon = vantorIcon();
  ASSERT_FALSE(icon.isNull());
  for (int size : {48, 128, 256}) {
    SCOPED_TRACE(size);
    EXPECT_TRUE(QFile::exists(QString(":/icons/vantor-%1.png").arg(size)));
    EXPECT_EQ(icon.pixmap(size, size).size(), QSize(size, size));
  }
}

TEST(AppIcon, CommandLineProgramsUseTheWindowsDataFolder) {
  test::ensureGuiApp();
  const QString oldName = QCoreApplication::applicationName();
  const QString oldOrganization = QCoreApplication::organizationName();
  QCoreApplication::setApplicationName("Vantor");
  QCoreApplication::setOrganizationName("Vantor");
  for (const char* xdg : {"/tmp/vantor-xdg-data", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(xdg ? xdg : "no XDG_DATA_HOME");
    ScopedEnv data("XDG_DATA_HOME", xdg);
    ScopedEnv home("HOME", "/tmp/vantor-user");
    EXPECT_EQ(userDataDir(),
              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString());
  }
  QCoreApplication::setApplicationName(oldName);
  QCoreApplication::setOrganizationName(oldOrganization);
}

}  // namespace
}  // namespace vantor
