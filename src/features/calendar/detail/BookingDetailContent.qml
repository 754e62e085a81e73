pragma ComponentBehavior: Bound
import QtQuick
import Vantrel
import Vantrel.Calendar

// The booking detail page's column: status badge, the cards, a pending
// booking's clashes, the decisions of the status and the creation and update
// times.
Column {
    id: content

    required property BookingDetailView view

    signal acceptRequested(string note)
    signal rejectRequested(string note)
    signal cancelRequested
    signal completeRequested
    signal cancelFollowingRequested

    spacing: 0

    Item {
        width: parent.width
        height: badge.height
        Rectangle {
            id: badge
            objectName: "statusBadge"
            anchors.horizontalCenter: parent.horizontalCenter
            width: badgeRow.implicitWidth + 40
            height: badgeRow.implicitHeight + 20
            radius: 20
            color: Qt.rgba(content.view.statusColor.r, content.view.statusColor.g, content.view.statusColor.b, 51 / 255)
            border.color: content.view.statusColor
            border.width: 1
            Row {
                id: badgeRow
                anchors.centerIn: parent
                spacing: 8
                MaterialIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: content.view.statusIcon
                    color: content.view.statusColor
                }
                Text {
                    objectName: "statusLabel"
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: content.view.statusLabel
                    color: content.view.statusColor
                    font.pixelSize: Type.subtitle
                    font.bold: true
                }
            }
        }
    }

    Item {
        width: 1
        height: 24
    }
    BookingInfoCard {
        objectName: "clientCard"
        width: parent.width
        title: "Klient"
        iconName: "person"
        BookingInfoRow {
            objectName: "clientNameRow"
            label: "Imie"
            value: content.view.clientName
        }
        BookingInfoRow {
            objectName: "clientEmailRow"
            visible: content.view.hasClient
            height: visible ? implicitHeight : 0
            label: "Email"
            value: content.view.clientEmail
        }
        BookingInfoRow {
            objectName: "clientPhoneRow"
            visible: content.view.hasPhone
            height: visible ? implicitHeight : 0
            label: "Telefon"
            value: content.view.clientPhone
        }
    }

    Item {
        width: 1
        height: 16
    }
    BookingInfoCard {
        objectName: "bookingCard"
        width: parent.width
        title: "Rezerwacja"
        iconName: "calendar_today"
        BookingInfoRow {
            objectName: "dateRow"
            label: "Data"
            value: content.view.dateText
        }
        BookingInfoRow {
            objectName: "timeRow"
            label: "Godzina"
            value: content.view.timeText
        }
        BookingInfoRow {
            objectName: "durationRow"
            label: "Czas trwania"
            value: content.view.durationText
        }
        BookingInfoRow {
            objectName: "slotTypeRow"
            visible: content.view.hasSlotType
            height: visible ? implicitHeight : 0
            label: "Typ"
            value: content.view.slotTypeName
        }
    }

    Item {
        width: 1
        height: 16
        visible: content.view.hasGym
    }
    BookingInfoCard {
        objectName: "gymCard"
        width: parent.width
        visible: content.view.hasGym
        title: "Silownia"
        iconName: "fitness_center"
        accent: content.view.gymColor
        BookingInfoRow {
            label: "Nazwa"
            value: content.view.gymName
        }
        BookingInfoRow {
            objectName: "gymAddressRow"
            visible: content.view.hasGymAddress
            height: visible ? implicitHeight : 0
            label: "Adres"
            value: content.view.gymAddress
        }
    }

    Item {
        width: 1
        height: 16
        visible: clientNoteCard.visible
    }
    BookingInfoCard {
        id: clientNoteCard
        objectName: "clientNoteCard"
        width: parent.width
        visible: content.view.clientNote.length > 0
        title: "Notatka klienta"
        iconName: "note"
        Text {
            objectName: "clientNoteText"
            textFormat: Text.PlainText
            width: parent.width
            text: content.view.clientNote
            color: Qt.rgba(1, 1, 1, 0.7)
            font.pixelSize: Type.body
            wrapMode: Text.Wrap
        }
        FullTextButton {
            objectName: "clientNoteFullButton"
            visible: content.view.clientNoteCut
            title: "Notatka klienta"
            fullText: content.view.wholeClientNote
            tint: Colors.cyan500
        }
    }

    Item {
        width: 1
        height: 16
        visible: coachNoteCard.visible
    }
    BookingInfoCard {
        id: coachNoteCard
        objectName: "coachNoteCard"
        width: parent.width
        visible: content.view.coachNote.length > 0
        title: "Twoja notatka"
        iconName: "edit_note"
        Text {
            objectName: "coachNoteText"
            textFormat: Text.PlainText
            width: parent.width
            text: content.view.coachNote
            color: "white"
            font.pixelSize: Type.body
            wrapMode: Text.Wrap
        }
        FullTextButton {
            objectName: "coachNoteFullButton"
            visible: content.view.coachNoteCut
            title: "Twoja notatka"
            fullText: content.view.wholeCoachNote
            tint: Colors.cyan500
        }
    }

    Item {
        width: 1
        height: 24
    }
    BookingClashBox {
        id: clashBox
        width: parent.width
        bookingId: content.view.bookingId
    }
    Item {
        width: 1
        height: 16
        visible: clashBox.visible
    }
    BookingDecisionBar {
        width: parent.width
        actions: content.view.actions
        followingCount: content.view.followingCount
        followingQuestion: content.view.followingQuestion
        onAcceptRequested: note => content.acceptRequested(note)
        onRejectRequested: note => content.rejectRequested(note)
        onCancelRequested: content.cancelRequested()
        onCompleteRequested: content.completeRequested()
        onCancelFollowingRequested: content.cancelFollowingRequested()
    }

    Item {
        width: 1
        height: 32
    }
    Text {
        objectName: "createdText"
        textFormat: Text.PlainText
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: content.view.createdText
        color: Qt.rgba(1, 1, 1, 0.38)
        font.pixelSize: Type.caption
    }
    Text {
        objectName: "updatedText"
        textFormat: Text.PlainText
        width: parent.width
        visible: content.view.updatedText.length > 0
        horizontalAlignment: Text.AlignHCenter
        text: content.view.updatedText
        color: Qt.rgba(1, 1, 1, 0.38)
        font.pixelSize: Type.caption
    }
}
