// The replacing half of a search: every occurrence from a position on (Replace
// All) or the first one only, through set selection and replace selection.
#pragma once

#include "platform/api/platform.h"

// Each search on a fresh copy of the text, exactly as the search is defined;
// returns the position after the last replacement, or start when none was made.
WORD ReplaceStepByStep(WORD start);

// The same result on one copy of the text: the control's text from the resume
// point on is the copy's from the end of the match, so the copy is searched on.
WORD ReplaceOnOneCopy(WORD start);
