/*
 * Relays one animation event to the menu page, keeping no state.
 */
#include "menus/MultiModePageHandler.h"

#include "menus/MultiMenuPageHandler.h"

void MultiModePageHandler::OnFinishDisabling() { handler->ModeOnFinishDisabling(); }
