#include "GridSettingTestSupport.h"
