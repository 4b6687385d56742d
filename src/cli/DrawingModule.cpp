// The drawing part of tarvelin-report, loaded only by runs that draw, so that a run writing
// tables does not load Qt's painting, fonts and their libraries.
#include "cli/CommandDrawing.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT const tarvelin::CommandDrawing* tarvelin_command_drawing() {
    return &tarvelin::linkedCommandDrawing();
}
