/*
 * Relays one animation event to the menu page, keeping no state.
 */
#include "menus/SingleModePageHandler.h"

#include "menus/SingleMenuPageHandler.h"

void SingleModePageHandler::OnFinishDisablingAnim() { handler->OnModeFinishDisabling(); }
