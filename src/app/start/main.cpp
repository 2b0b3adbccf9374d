/*
 * Hands the command line to Start, whose result becomes the exit status.
 */
#include "app/start/start.h"

int main(int argc, char** argv)
{
    return strivola::app::Start(argc, argv);
}
