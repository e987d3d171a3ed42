// Everything a form needs of the widget layer.
#pragma once

#include "ui/application.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/forms.h"
#include "ui/menus.h"
#include "ui/timer.h"
#include "ui/types.h"
#include "ui/widgetset.h"
