/*
 * Relays one animation event to the page, which then picks the destination.
 */
#include "menus/TitleGroupPageHandler.h"

#include "menus/SingleMenuPageHandler.h"

void TitleGroupPageHandler::OnFinishDisabling() { handler->OnTitleFinsishDisabling(); }
