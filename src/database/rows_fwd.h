#pragma once

// The row records and change sets of rows.h by name only, for headers that
// pass them along without reading them.

namespace vantrel {

class Client;
class QuestionnaireTemplate;
class QuestionnaireField;
class ClientQuestionnaire;
class NutritionPlan;
class TrainingPlan;
class PlanWorkout;
class WorkoutExercise;
class ClientProgressData;
class ChatMessage;
class Gym;
class WorkSchedule;
class SlotType;
class Booking;
class BlockedSlot;

struct ClientsCompanion;
struct QuestionnaireTemplatesCompanion;
struct QuestionnaireFieldsCompanion;
struct ClientQuestionnairesCompanion;
struct GymsCompanion;
struct WorkSchedulesCompanion;
struct SlotTypesCompanion;
struct BookingsCompanion;
struct BlockedSlotsCompanion;

} // namespace vantrel
