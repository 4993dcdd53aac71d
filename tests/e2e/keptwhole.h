// A window's contents kept whole by the X server, also where its frame hides them.
#pragma once

#include <memory>
#include <string>

namespace grevo::e2e {

// For as long as this lives, the X server on `display` draws the window `id` (as xdotool names
// it) into a pixmap of its own and shows it from there (Composite's automatic redirection), so
// that a screenshot of the window shows all it draws, also while its window manager has rolled
// the frame up over it. Throws when the server has no Composite.
class KeptWhole {
  public:
    KeptWhole(const std::string& display, const std::string& id);
    ~KeptWhole();
    KeptWhole(const KeptWhole&) = delete;
    KeptWhole& operator=(const KeptWhole&) = delete;

  private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};

}  // namespace grevo::e2e
