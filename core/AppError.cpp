/*
 * Uses the description as the what() text and stores each diagnostic field as given.
 */
#include "AppError.h"

AppError::AppError(long number, const QString &description, const QString &source,
                   const QString &sqlState, long nativeError)
    : std::runtime_error(description.toStdString()), Number(number), Description(description),
      Source(source), SQLState(sqlState), NativeError(nativeError)
{
}
