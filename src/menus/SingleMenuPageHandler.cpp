#include "menus/SingleMenuPageHandler.h"
