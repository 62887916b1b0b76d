#pragma once

#include "astro/SolarSystemBodies.h"

namespace config {
class TFreeBase;
}

// What the main window asks of the visibility window: the settings store
// when it is first shown, to follow the selected star, and the two entries
// of the result grid's context menu. A main window without one has no such
// entries.
class TObservingWindowLink {
public:
    virtual ~TObservingWindowLink() = default;

    // The window loads the site and its own placement here and writes them
    // back into the still open store when it is destroyed.
    virtual void SetSettingsStore(config::TFreeBase& store) = 0;
    // The star the window shows (when it is open); 0 for none.
    virtual void FollowStar(int hr) = 0;
    // The Sun, the Moon or a planet instead, until a star is followed again.
    // A window that follows stars only has nothing to do.
    virtual void FollowBody(astro::TBody) {}
    // Opens the window on the followed star; asks for the site first when
    // none is set.
    virtual void ShowVisibility() = 0;
    // The site dialog.
    virtual void EditSite() = 0;
    // Writes its settings into the store now. The main window calls it as
    // it closes, while the window still shows whether it is open: ending
    // the application closes every window after that.
    virtual void SaveSettings() = 0;
};
