/*
 * Each list below is a macro that takes another macro, C, and applies it once per column, so one
 * list can be expanded into struct fields, column definitions or visitors just by passing a
 * different C. Because those expansions share one order, code can pair them by position: the
 * session's columnValues matches the n-th slot of a change set with the n-th column definition,
 * and readRow walks fields and column indexes in step. Kind and nullability are bare words, which
 * VANTREL_FIELD_TYPE at the end pastes together to choose the C++ type. That type in turn picks
 * the codec overload that converts the value to and from SQL.
 */
#pragma once

// The columns of the fifteen tables, one list per table, in column order.
// Everything else (table definitions, row records, change sets, validation)
// is generated from these lists, so a column is described in exactly one place.
//
// C(field, "sql_name", kind, nullability, default SQL or nullptr,
//   referenced "table (column)" or nullptr, length 1..100 checked)
//
// kind: Text, Int, Real, Bool, DateTime; nullability: Req (NOT NULL), Opt (NULL).

#define VANTREL_SQL_NOW "(CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))"

// Default texts are raw SQL, so a text default carries its own inner quotes, as in "'pending'",
// and a Bool default is 1 or 0, the form the codec stores. VANTREL_SQL_NOW yields Unix seconds:
// strftime gives text, and the cast makes it an integer like the seconds the codec writes, so
// 1970-01-02 00:00:00 UTC becomes 86400. The checked name must have 1 to 100 UTF-16 units, so ""
// and a text of 101 are refused. The email is required but not length checked, so an empty one
// passes.
#define VANTREL_COLUMNS_CLIENTS(C)                                                                 \
  C(id, "id", Text, Req, nullptr, nullptr, false)                                                  \
  C(name, "name", Text, Req, nullptr, nullptr, true)                                               \
  C(email, "email", Text, Req, nullptr, nullptr, false)                                            \
  C(phone, "phone", Text, Opt, nullptr, nullptr, false)                                            \
  C(joinedAt, "joined_at", DateTime, Req, VANTREL_SQL_NOW, nullptr, false)                         \
  C(avatarUrl, "avatar_url", Text, Opt, nullptr, nullptr, false)                                   \
  C(isActive, "is_active", Bool, Req, "1", nullptr, false)                                         \
  C(notes, "notes", Text, Opt, nullptr, nullptr, false)                                            \
  C(inviteCode, "invite_code", Text, Opt, nullptr, nullptr, false)                                 \
  C(inviteStatus, "invite_status", Text, Req, "'pending'", nullptr, false)                         \
  C(supabaseId, "supabase_id", Text, Opt, nullptr, nullptr, false)

// An insert that leaves isDefault out stores 1, so a template that is not meant to be a default
// has to say so. The coachId names no referenced table, so this list does not tie it to any row.
// The updatedAt column has no default and stays NULL until a write supplies a value.
#define VANTREL_COLUMNS_QUESTIONNAIRE_TEMPLATES(C)                                                 \
  C(id, "id", Text, Req, nullptr, nullptr, false)                                                  \
  C(coachId, "coach_id", Text, Req, nullptr, nullptr, false)                                       \
  C(name, "name", Text, Req, nullptr, nullptr, true)                                               \
  C(isDefault, "is_default", Bool, Req, "1", nullptr, false)                                       \
  C(createdAt, "created_at", DateTime, Req, VANTREL_SQL_NOW, nullptr, false)                       \
  C(updatedAt, "updated_at", DateTime, Opt, nullptr, nullptr, false)

// The reference text is in SQL form, "table (column)", and makes templateId point at an existing
// template; SQLite enforces this only on connections where foreign keys are switched on. Rows
// inserted without orderIndex share the value 0, so sorting by that column alone leaves their
// order open. The isRequired value is ordinary row data: the missing-column check of a write looks
// at the column definition, not at this flag.
#define VANTREL_COLUMNS_QUESTIONNAIRE_FIELDS(C)                                                    \
  C(id, "id", Text, Req, nullptr, nullptr, false)                                                  \
  C(templateId, "template_id", Text, Req, nullptr, "questionnaire_templates (id)", false)          \
  C(fieldKey, "field_key", Text, Req, nullptr, nullptr, false)                                     \
  C(label, "label", Text, Req, nullptr, nullptr, false)                                            \
  C(fieldType, "field_type", Text, Req, nullptr, nullptr, false)                                   \
  C(options, "options", Text, Opt, nullptr, nullptr, false)                                        \
  C(section, "section", Text, Req, nullptr, nullptr, false)                                        \
  C(orderIndex, "order_index", Int, Req, "0", nullptr, false)                                      \
  C(isRequired, "is_required", Bool, Req, "1", nullptr, false)                                     \
  C(isVisible, "is_visible", Bool, Req, "1", nullptr, false)

// Apart from id, clientId and gdprConsent every column may be NULL, which keeps "not answered"
// apart from an answer of 0, false or empty text. In a change set an absent slot and a present
// slot holding no value differ: the first is left out of the statement's values, the second writes
// NULL, so clearing an answer needs the second. Consent starts at 0 and has to be given
// explicitly. When adding a column, end every line but the last with a backslash, and use no //
// comment inside the list, since the backslash would carry it over the following columns.
#define VANTREL_COLUMNS_CLIENT_QUESTIONNAIRES(C)                                                   \
  C(id, "id", Text, Req, nullptr, nullptr, false)                                                  \
  C(clientId, "client_id", Text, Req, nullptr, "clients (id)", false)                              \
  C(completedAt, "completed_at", DateTime, Opt, nullptr, nullptr, false)                           \
  C(age, "age", Int, Opt, nullptr, nullptr, false)                                                 \
  C(gender, "gender", Text, Opt, nullptr, nullptr, false)                                          \
  C(height, "height", Real, Opt, nullptr, nullptr, false)                                          \
  C(weight, "weight", Real, Opt, nullptr, nullptr, false)                                          \
  C(waist, "waist", Real, Opt, nullptr, nullptr, false)                                            \
  C(hips, "hips", Real, Opt, nullptr, nullptr, false)                                              \
  C(belly, "belly", Real, Opt, nullptr, nullptr, false)                                            \
  C(pelvis, "pelvis", Real, Opt, nullptr, nullptr, false)                                          \
  C(chest, "chest", Real, Opt, nullptr, nullptr, false)                                            \
  C(bicep, "bicep", Real, Opt, nullptr, nullptr, false)                                            \
  C(thigh, "thigh", Real, Opt, nullptr, nullptr, false)                                            \
  C(calf, "calf", Real, Opt, nullptr, nullptr, false)                                              \
  C(medications, "medications", Text, Opt, nullptr, nullptr, false)                                \
  C(diseases, "diseases", Text, Opt, nullptr, nullptr, false)                                      \
  C(allergies, "allergies", Text, Opt, nullptr, nullptr, false)                                    \
  C(digestiveIssues, "digestive_issues", Text, Opt, nullptr, nullptr, false)                       \
  C(energyLevel, "energy_level", Int, Opt, nullptr, nullptr, false)                                \
  C(stressLevel, "stress_level", Int, Opt, nullptr, nullptr, false)                                \
  C(sleepQuality, "sleep_quality", Int, Opt, nullptr, nullptr, false)                              \
  C(workType, "work_type", Text, Opt, nullptr, nullptr, false)                                     \
  C(workHours, "work_hours", Text, Opt, nullptr, nullptr, false)                                   \
  C(dailySteps, "daily_steps", Int, Opt, nullptr, nullptr, false)                                  \
  C(canMoveAtWork, "can_move_at_work", Bool, Opt, nullptr, nullptr, false)                         \
  C(canHeatMeals, "can_heat_meals", Bool, Opt, nullptr, nullptr, false)                            \
  C(eatingLocation, "eating_location", Text, Opt, nullptr, nullptr, false)                         \
  C(fastFoodFrequency, "fast_food_frequency", Text, Opt, nullptr, nullptr, false)                  \
  C(coffeesPerDay, "coffees_per_day", Int, Opt, nullptr, nullptr, false)                           \
  C(teasPerDay, "teas_per_day", Int, Opt, nullptr, nullptr, false)                                 \
  C(waterLiters, "water_liters", Real, Opt, nullptr, nullptr, false)                               \
  C(otherDrinks, "other_drinks", Text, Opt, nullptr, nullptr, false)                               \
  C(currentActivities, "current_activities", Text, Opt, nullptr, nullptr, false)                   \
  C(activeDaysPerWeek, "active_days_per_week", Int, Opt, nullptr, nullptr, false)                  \
  C(usesTracker, "uses_tracker", Bool, Opt, nullptr, nullptr, false)                               \
  C(mainGoal, "main_goal", Text, Opt, nullptr, nullptr, false)                                     \
  C(targetAreas, "target_areas", Text, Opt, nullptr, nullptr, false)                               \
  C(equipment, "equipment", Text, Opt, nullptr, nullptr, false)                                    \
  C(workoutDuration, "workout_duration", Text, Opt, nullptr, nullptr, false)                       \
  C(preferredStyle, "preferred_style", Text, Opt, nullptr, nullptr, false)                         \
  C(gdprConsent, "gdpr_consent", Bool, Req, "0", nullptr, false)                                   \
  C(customFields, "custom_fields", Text, Opt, nullptr, nullptr, false)

// Calories and the three gram amounts are required and have no default, so an insert must bring
// all four, and as Int columns they hold whole numbers. The list sets no rule between them or on
// their range. A new plan is active unless told otherwise, and inserting one does not by itself
// change isActive on the client's other plans.
#define VANTREL_COLUMNS_NUTRITION_PLANS(C)                                                         \
  C(id, "id", Text, Req, nullptr, nullptr, false)                                                  \
  C(clientId, "client_id", Text, Req, nullptr, "clients (id)", false)                              \
  C(name, "name", Text, Req, nullptr, nullptr, true)                                               \
  C(dailyCalories, "daily_calories", Int, Req, nullptr, nullptr, false)                            \
  C(proteinGrams, "protein_grams", Int, Req, nullptr, nullptr, false)                              \
  C(carbsGrams, "carbs_grams", Int, Req, nullptr, nullptr, false)                                  \
  C(fatGrams, "fat_grams", Int, Req, nullptr, nullptr, false)                                      \
  C(notes, "notes", Text, Opt, nullptr, nullptr, false)                                            \
  C(isActive, "is_active", Bool, Req, "1", nullptr, false)                                         \
  C(createdAt, "created_at", DateTime, Req, VANTREL_SQL_NOW, nullptr, false)

// The startDate must be supplied, while createdAt falls back to the current time. Both are
// instants in whole seconds, not calendar days, and are read back as local time: a start stored as
// midnight in one zone can show as the previous day in a zone further west.
#define VANTREL_COLUMNS_TRAINING_PLANS(C)                                                          \
  C(id, "id", Text, Req, nullptr, nullptr, false)                                                  \
  C(clientId, "client_id", Text, Req, nullptr, "clients (id)", false)                              \
  C(name, "name", Text, Req, nullptr, nullptr, true)                                               \
  C(description, "description", Text, Opt, nullptr, nullptr, false)                                \
  C(startDate, "start_date", DateTime, Req, nullptr, nullptr, false)                               \
  C(endDate, "end_date", DateTime, Opt, nullptr, nullptr, false)                                   \
  C(daysPerWeek, "days_per_week", Int, Req, "3", nullptr, false)                                   \
  C(isActive, "is_active", Bool, Req, "1", nullptr, false)                                         \
  C(createdAt, "created_at", DateTime, Req, VANTREL_SQL_NOW, nullptr, false)

// A workout holds no client id; its client is reached through planId and then the plan's clientId.
// With foreign keys enforced, the plan has to be inserted before its workouts. The dayOfWeek is a
// plain integer without default or range, so writers and readers must agree on the numbering.
#define VANTREL_COLUMNS_PLAN_WORKOUTS(C)                                                           \
  C(id, "id", Text, Req, nullptr, nullptr, false)                                                  \
  C(planId, "plan_id", Text, Req, nullptr, "training_plans (id)", false)                           \
  C(name, "name", Text, Req, nullptr, nullptr, true)                                               \
  C(dayOfWeek, "day_of_week", Int, Req, nullptr, nullptr, false)                                   \
  C(orderIndex, "order_index", Int, Req, "0", nullptr, false)

// Unlike the name columns of other tables, exerciseName is not length checked, so empty or very
// long texts are stored as given. Leaving out sets and reps gives 3 and 10. The weight has no
// default, and NULL stays distinct from a weight of 0.
#define VANTREL_COLUMNS_WORKOUT_EXERCISES(C)                                                       \
  C(id, "id", Text, Req, nullptr, nullptr, false)                                                  \
  C(workoutId, "workout_id", Text, Req, nullptr, "plan_workouts (id)", false)                      \
  C(exerciseName, "exercise_name", Text, Req, nullptr, nullptr, false)                             \
  C(sets, "sets", Int, Req, "3", nullptr, false)                                                   \
  C(reps, "reps", Int, Req, "10", nullptr, false)                                                  \
  C(weight, "weight", Real, Opt, nullptr, nullptr, false)                                          \
  C(notes, "notes", Text, Opt, nullptr, nullptr, false)                                            \
  C(orderIndex, "order_index", Int, Req, "0", nullptr, false)

// The date is the instant the entry is about and must come from the caller; createdAt is filled by
// the database when left out, so the two can differ for an entry made later. A missing weight is
// NULL, but a missing workoutsCompleted becomes 0 and can't be told from a real zero afterwards.
#define VANTREL_COLUMNS_CLIENT_PROGRESS(C)                                                         \
  C(id, "id", Text, Req, nullptr, nullptr, false)                                                  \
  C(clientId, "client_id", Text, Req, nullptr, "clients (id)", false)                              \
  C(date, "date", DateTime, Req, nullptr, nullptr, false)                                          \
  C(weight, "weight", Real, Opt, nullptr, nullptr, false)                                          \
  C(workoutsCompleted, "workouts_completed", Int, Req, "0", nullptr, false)                        \
  C(notes, "notes", Text, Opt, nullptr, nullptr, false)                                            \
  C(createdAt, "created_at", DateTime, Req, VANTREL_SQL_NOW, nullptr, false)

// The timestamp keeps whole seconds: 5200 ms and 5900 ms are both stored as 5, so messages sent
// within one second tie and need another sort key for a stable order. The isFromCoach flag has no
// default, so each insert must state the sender's side, while isRead starts at 0.
#define VANTREL_COLUMNS_CHAT_MESSAGES(C)                                                           \
  C(id, "id", Text, Req, nullptr, nullptr, false)                                                  \
  C(clientId, "client_id", Text, Req, nullptr, "clients (id)", false)                              \
  C(content, "content", Text, Req, nullptr, nullptr, false)                                        \
  C(timestamp, "timestamp", DateTime, Req, VANTREL_SQL_NOW, nullptr, false)                        \
  C(isFromCoach, "is_from_coach", Bool, Req, nullptr, nullptr, false)                              \
  C(isRead, "is_read", Bool, Req, "0", nullptr, false)

// Work schedules, bookings and blocked slots each carry a gymId, but none of those columns
// declares a reference to this table. Code that removes a gym therefore has to deal with the rows
// still holding its id, as no foreign key in these lists does it.
#define VANTREL_COLUMNS_GYMS(C)                                                                    \
  C(id, "id", Text, Req, nullptr, nullptr, false)                                                  \
  C(name, "name", Text, Req, nullptr, nullptr, true)                                               \
  C(address, "address", Text, Opt, nullptr, nullptr, false)                                        \
  C(color, "color", Text, Opt, nullptr, nullptr, false)                                            \
  C(isActive, "is_active", Bool, Req, "1", nullptr, false)                                         \
  C(createdAt, "created_at", DateTime, Req, VANTREL_SQL_NOW, nullptr, false)                       \
  C(supabaseId, "supabase_id", Text, Opt, nullptr, nullptr, false)

// Here startTime and endTime are Text, whereas bookings and blocked slots use DateTime under the
// same names, so the two can't be compared directly. Text also sorts character by character:
// "9:00" comes after "10:00", while "09:00" comes before it. The format is not checked by this
// list.
#define VANTREL_COLUMNS_WORK_SCHEDULES(C)                                                          \
  C(id, "id", Text, Req, nullptr, nullptr, false)                                                  \
  C(dayOfWeek, "day_of_week", Int, Req, nullptr, nullptr, false)                                   \
  C(startTime, "start_time", Text, Req, nullptr, nullptr, false)                                   \
  C(endTime, "end_time", Text, Req, nullptr, nullptr, false)                                       \
  C(isWorkDay, "is_work_day", Bool, Req, "1", nullptr, false)                                      \
  C(gymId, "gym_id", Text, Opt, nullptr, nullptr, false)                                           \
  C(supabaseId, "supabase_id", Text, Opt, nullptr, nullptr, false)

// The duration must be given, while a missing breakAfterMinutes becomes 15. Bookings store their
// own start and end, so changing a duration here leaves the times of existing bookings as they
// were. The price is a floating-point number, so sums may need rounding, and NULL differs from a
// price of 0.
#define VANTREL_COLUMNS_SLOT_TYPES(C)                                                              \
  C(id, "id", Text, Req, nullptr, nullptr, false)                                                  \
  C(name, "name", Text, Req, nullptr, nullptr, true)                                               \
  C(durationMinutes, "duration_minutes", Int, Req, nullptr, nullptr, false)                        \
  C(breakAfterMinutes, "break_after_minutes", Int, Req, "15", nullptr, false)                      \
  C(color, "color", Text, Opt, nullptr, nullptr, false)                                            \
  C(price, "price", Real, Opt, nullptr, nullptr, false)                                            \
  C(isActive, "is_active", Bool, Req, "1", nullptr, false)                                         \
  C(createdAt, "created_at", DateTime, Req, VANTREL_SQL_NOW, nullptr, false)                       \
  C(supabaseId, "supabase_id", Text, Opt, nullptr, nullptr, false)

// Of the three ids pointing elsewhere, clientId alone is declared as a reference; gymId and
// slotTypeId are required, but their targets are not verified through this list. The status is
// free text starting as 'pending'. By the rule of Session::replace, a replacement that omits
// status or createdAt sets it back to its default, so a confirmed booking would return to
// 'pending'; use an update to change a few columns.
#define VANTREL_COLUMNS_BOOKINGS(C)                                                                \
  C(id, "id", Text, Req, nullptr, nullptr, false)                                                  \
  C(clientId, "client_id", Text, Req, nullptr, "clients (id)", false)                              \
  C(gymId, "gym_id", Text, Req, nullptr, nullptr, false)                                           \
  C(slotTypeId, "slot_type_id", Text, Req, nullptr, nullptr, false)                                \
  C(startTime, "start_time", DateTime, Req, nullptr, nullptr, false)                               \
  C(endTime, "end_time", DateTime, Req, nullptr, nullptr, false)                                   \
  C(status, "status", Text, Req, "'pending'", nullptr, false)                                      \
  C(clientNote, "client_note", Text, Opt, nullptr, nullptr, false)                                 \
  C(coachNote, "coach_note", Text, Opt, nullptr, nullptr, false)                                   \
  C(createdAt, "created_at", DateTime, Req, VANTREL_SQL_NOW, nullptr, false)                       \
  C(updatedAt, "updated_at", DateTime, Opt, nullptr, nullptr, false)                               \
  C(supabaseId, "supabase_id", Text, Opt, nullptr, nullptr, false)

// The gymId may be NULL here, unlike in bookings. In SQL, gym_id = ? is not true for a NULL, so a
// query for one gym skips these rows unless it also tests IS NULL.
#define VANTREL_COLUMNS_BLOCKED_SLOTS(C)                                                           \
  C(id, "id", Text, Req, nullptr, nullptr, false)                                                  \
  C(startTime, "start_time", DateTime, Req, nullptr, nullptr, false)                               \
  C(endTime, "end_time", DateTime, Req, nullptr, nullptr, false)                                   \
  C(reason, "reason", Text, Opt, nullptr, nullptr, false)                                          \
  C(gymId, "gym_id", Text, Opt, nullptr, nullptr, false)                                           \
  C(supabaseId, "supabase_id", Text, Opt, nullptr, nullptr, false)

// C++ field types by kind and nullability.
#define VANTREL_FIELD_TYPE(kind, null) VANTREL_FIELD_TYPE_##kind##_##null
// The pasted name must match one of these ten exactly: Text with Req gives
// VANTREL_FIELD_TYPE_Text_Req and so QString. A new kind needs a Req and an Opt line here, plus
// codec overloads for its type. This header includes nothing, so code that expands these macros
// must have the Qt types and std::optional declared. A null QString is written as empty text, so
// it does not break NOT NULL.
#define VANTREL_FIELD_TYPE_Text_Req QString
// An optional holding an empty string is stored as empty text and one holding nothing as NULL, so
// the two survive a round trip as different values.
#define VANTREL_FIELD_TYPE_Text_Opt std::optional<QString>
// The width matters: the codec decodes into a qint64 reference, and a plain int field would not
// bind to it.
#define VANTREL_FIELD_TYPE_Int_Req qint64
#define VANTREL_FIELD_TYPE_Int_Opt std::optional<qint64>
#define VANTREL_FIELD_TYPE_Real_Req double
#define VANTREL_FIELD_TYPE_Real_Opt std::optional<double>
// Written as 1 or 0; when read, any non-zero integer counts as true.
#define VANTREL_FIELD_TYPE_Bool_Req bool
// Testing this optional directly asks whether there is an answer, not whether it is yes: one
// holding false still tests as true, so read the inner value.
#define VANTREL_FIELD_TYPE_Bool_Opt std::optional<bool>
// An invalid QDateTime is encoded as NULL. Its slot still counts as present, so the missing-column
// check lets it through and the column's NOT NULL rule is what rejects the write. Milliseconds are
// dropped, so a value read back may not equal the one written.
#define VANTREL_FIELD_TYPE_DateTime_Req QDateTime
// An optional holding an invalid QDateTime is also written as NULL, and it reads back as an empty
// optional.
#define VANTREL_FIELD_TYPE_DateTime_Opt std::optional<QDateTime>
