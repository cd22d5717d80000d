#pragma once
// The rating dialog: five stars, a rate button and a later button, built on demand when the
// advert interface asks for it.

namespace content {

/// Registers the dialog's builder with the advert interface's resources.
void registerRateDialog();

}  // namespace content
