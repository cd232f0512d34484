#include "menus/TitleGroupPageHandler.h"

#include "menus/SingleMenuPageHandler.h"

void TitleGroupPageHandler::OnFinishDisabling() {
    if (handler) handler->OnTitleFinsishDisabling();
}
