#pragma once
// The common controls: TPageControl, the standard tab control holding pages, and TTabSheet, one
// page of it.
#include "PageControl.h"
#include "TabSheet.h"
