/*
 * Creates the mix panel, points its services at the main window's methods and hands the panel to
 * the window. The lambdas hold the window by reference, which stays valid because the window owns
 * the panel; the two librarian services are left empty here.
 */
#include "editors/mix/mix_panel_link.h"

#include "app/main_window.h"
#include "editors/mix/mix_loader_window.h"
#include "editors/mix/mix_panel.h"

namespace vantor {

MixPanel* installMixPanel(MainWindow& window, AppContext& context) {
  auto* panel = new MixPanel(context);
  MixPanelServices services;
  services.loadProgramNames = [&window](int bank) { window.loadPrgNames(bank); };
  services.currentChannelChanged = [&window](int channel) { window.setSelectedMixChannel(channel); };
  services.editChannel = [&window](int channel) { window.selectEditChannel(channel); };
  services.status = [&window](const QString& text) { window.setStatusText(text); };
  services.editProgramInMix = [&window](int channel) { window.setPrgInMix(channel); };
  panel->setServices(std::move(services));
  window.setMixPanel(panel);
  // "Mix Loaded": the mix loader, shown modally.
  if (context.transfers) {
    // Registered only when transfers exist; each command builds a new loader on the stack, and
    // exec() blocks until it closes.
    window.setCommandHandler(MainCommand::MixLoaded, [&window, &context] {
      MixLoaderWindow loader(context, &window);
      loader.exec();
    });
  }
  return panel;
}

}  // namespace vantor
