#include "menus/SingleModePageHandler.h"

#include "menus/SingleMenuPageHandler.h"

void SingleModePageHandler::OnFinishDisablingAnim() {
    if (handler) handler->OnModeFinishDisabling();
}
